// Cross-fade between two pictures: "_MainTex" at "_Blend" 0, "_BlendTex" at 1 (the avatar picture).
uniform sampler2D _MainTex;
uniform sampler2D _BlendTex;
uniform vec4 _Color;
uniform float _Blend;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    vec4 a = texture(_MainTex, v_UV);
    vec4 b = texture(_BlendTex, v_UV);
    o_Color = mix(a, b, clamp(_Blend, 0.0, 1.0)) * v_Color * _Color;
}
