// Terrain: every quad carries its world position in its colour
// (green = x, red = z, both modulo 256 units; blue 1 for floor, 0 for walls).
uniform sampler2D texture;
uniform vec2 noisePos;
uniform vec2 noisePos2;
uniform vec2 resolution;
uniform vec2 position;
uniform float texRotation;
#ifdef PALETTE
// The palette's form: a pixel's vertex colour comes from this picture instead,
// so that one quad shades a whole palette of colours.
uniform sampler2D colours;
#endif

vec2 rotate(vec2 v, float angle)
{
    float s = sin(angle);
    float c = cos(angle);
    return vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

void main()
{
#ifdef PALETTE
    vec4 col = texture2D(colours, gl_TexCoord[0].xy);
#else
    vec4 col = gl_Color;
#endif
    vec2 p = fract(vec2(0.5 + col.g, col.r + col.b));
    vec2 q1 = fract(p + noisePos);
    vec2 q2 = fract(p + noisePos2);
    float c1 = texture2D(texture, vec2(0.5 * q1.x, q1.y)).r;
    float c2 = texture2D(texture, vec2(0.5 * q2.x, q2.y)).r;
    float g = texture2D(texture, vec2(0.5 * p.x, p.y)).r;
    gl_FragColor = vec4(0.5 * (c1 + c2) * g * col.b, 0.0, 0.0, col.a);
    // A lit version, kept for later:
    // vec2 local = rotate(p - position / 256.0, texRotation);
    // vec3 normal = texture2D(texture, vec2(0.5 + 0.5 * local.x, local.y)).rgb * 2.0 - 1.0;
    // float light = max(0.0, dot(normal, normalize(vec3(0.0, 0.0, 1.0))));
    // gl_FragColor.rgb *= light * gl_FragCoord.y / resolution.y;
}
