// A picture the game took: its colour tinted by "_Color", always opaque (a render's alpha is only
// what its clear left behind).
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    o_Color = vec4(texture(_MainTex, v_UV).rgb * _Color.rgb, 1.0);
}
