// The run look: low-poly lit with vertex colour, darkened by "_Shadow" (1 = full light) and tinted
// towards "_HeatColor" by "_HeatPow" near heat sources; fogged. All of it comes from the vertex
// stage (RunLit.vert) as a factor and an offset on the texture colour.
uniform sampler2D _MainTex;
in vec4 v_Mul;
in vec3 v_Add;
in vec2 v_UV;
void main() {
    vec4 t = texture(_MainTex, v_UV);
    o_Color = vec4(t.rgb * v_Mul.rgb + v_Add, t.a * v_Mul.a);
}
