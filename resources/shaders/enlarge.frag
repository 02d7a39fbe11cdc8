// Enlarging the 640 x 400 picture by a scale that is not whole: each picture
// pixel stays a sharp block of the whole part of the scale ("prescale"), and
// only the one window pixel where two blocks meet mixes them, so edges keep
// an even width instead of some pixels coming out a column wider than others.
// The texture is read with linear filtering.
uniform sampler2D texture;
uniform vec2 sourceSize;
uniform vec2 prescale;

void main()
{
    vec2 texel = gl_TexCoord[0].xy * sourceSize;
    vec2 offset = fract(texel) - 0.5;
    vec2 edge = 0.5 - 0.5 / prescale;
    vec2 inBlock = (offset - clamp(offset, -edge, edge)) * prescale + 0.5;
    gl_FragColor = texture2D(texture, (floor(texel) + inBlock) / sourceSize);
}
