// Text from the glyph atlas (coverage in the red channel), coloured per vertex and by "_Color".
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    float coverage = texture(_MainTex, v_UV).r;
    vec4 c = v_Color * _Color;
    o_Color = vec4(c.rgb, c.a * coverage);
}
