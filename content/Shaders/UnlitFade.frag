// Unlit texture with fades: alpha is scaled by "_Blend" and "_Color"; "_GrayFactor" turns it grey
// (0 full colour, 1 grey).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Blend;
uniform float _GrayFactor;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _Color;
    float gray = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(gray), clamp(_GrayFactor, 0.0, 1.0));
    o_Color = vec4(c.rgb, c.a * _Blend);
}
