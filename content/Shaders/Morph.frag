// The height dissolve of the morph and resurrection: only the band of object-space height within
// "_Higth" of "_MiddlePos" is drawn, with a glowing edge.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Glow;
uniform float _Higth;
uniform float _MiddlePos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_WorldPos;
in float v_ObjectY;
in float v_Depth;
void main() {
    float d = abs(v_ObjectY - _MiddlePos);
    if (d > _Higth) discard;
    vec4 albedo = texture(_MainTex, v_UV) * v_Color * _Color;
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 color = albedo.rgb * (u_Ambient.rgb + u_LightColor.rgb * diffuse);
    float edge = smoothstep(_Higth - 0.04, _Higth, d);
    color = mix(color, _Glow.rgb, edge);
    o_Color = vec4(ApplyFog(color, v_Depth), albedo.a);
}
