// Unlit geometry: menus, plates, icons, sprites, text and particles.
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
