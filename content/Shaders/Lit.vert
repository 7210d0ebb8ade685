// Shared by the lit looks: world normal, vertex colour, uv with the main texture's scale/offset,
// object-space height (for the height dissolve), view depth, and the per-vertex sun and fog.
uniform vec4 _MainTex_ST;
uniform float _VertexPush;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_WorldPos;
out float v_ObjectY;
out float v_Depth;
out float v_Diffuse; // sunlight on this face, 0..1
out float v_Fog;     // 1 clear .. 0 all fog
void main() {
    vec3 pos = a_Position + a_Normal * _VertexPush;
    vec4 world = u_Model * vec4(pos, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(mat3(u_Model) * a_Normal);
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_ObjectY = a_Position.y;
    v_Depth = -(u_View * world).z;
    v_Diffuse = VertexDiffuse(v_Normal);
    v_Fog = VertexFog(v_Depth);
    gl_Position = u_ViewProj * world;
}
