// Sky: a dark red drifting noise with a white sun at sunPos
// (both in units of resolution, origin at the bottom left).
uniform sampler2D texture;
uniform vec2 noisePos;
uniform vec2 noisePos2;
uniform vec2 resolution;
uniform vec2 sunPos;

void main()
{
    vec2 pos = gl_FragCoord.xy / resolution;
    vec2 q1 = fract(pos + noisePos);
    vec2 q2 = fract(pos + noisePos2);
    float n = 2.0 * texture2D(texture, vec2(0.5 * q2.x, q2.y)).r * texture2D(texture, vec2(0.5 * q1.x, q1.y)).r;
    float l = 120.1 * length(pos - sunPos);
    float atten = min(1.0, 20.0 / (1.0 + 2.0 * 1.0 + 1.8 * l * l));
    gl_FragColor = vec4(atten + n, atten, atten, atten + 255.0);
}
