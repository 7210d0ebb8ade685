// The run look's whole colour per vertex: the sun, "_Shadow", the heat tint and the fog are all
// linear in the texture colour, so each pixel only does texture × v_Mul + v_Add. The looks are
// flat-shaded low-poly (a face's colour and light are the same at every corner), so this is the
// per-pixel result, at a fraction of the software rasteriser's cost.
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Shadow;
uniform vec4 _HeatColor;
uniform float _HeatPow;
out vec4 v_Mul; // rgb: times the texture colour; a: times the texture alpha
out vec3 v_Add;
out vec2 v_UV;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec3 normal = normalize(mat3(u_Model) * a_Normal);
    float diffuse = VertexDiffuse(normal);
    float fog = VertexFog(-(u_View * world).z);
    vec4 tint = a_Color * _Color;
    vec3 light = u_Ambient.rgb + u_LightColor.rgb * (diffuse * _Shadow);
    // Heat glows strongest on surfaces facing away from the sun, like reflected lava light:
    // mix(albedo × light, heat colour × (0.5 + albedo), heat), then the fog over it.
    float heat = clamp(_HeatPow, 0.0, 1.0) * (1.0 - 0.4 * diffuse);
    v_Mul = vec4(fog * tint.rgb * (light * (1.0 - heat) + _HeatColor.rgb * heat), tint.a);
    v_Add = fog * 0.5 * heat * _HeatColor.rgb + (1.0 - fog) * u_FogColor.rgb;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProj * world;
}
