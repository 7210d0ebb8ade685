// Noise dissolve: pixels whose noise value is below "_Blend" are gone, with a glowing rim ("_Glow").
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _Color;
uniform vec4 _Glow;
uniform float _Blend;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_WorldPos;
in float v_ObjectY;
in float v_Depth;
void main() {
    float noise = texture(_NoiseTex, v_UV).r;
    if (noise < _Blend) discard;
    vec4 albedo = texture(_MainTex, v_UV) * v_Color * _Color;
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 color = albedo.rgb * (u_Ambient.rgb + u_LightColor.rgb * diffuse);
    float rim = 1.0 - smoothstep(_Blend, _Blend + 0.06, noise);
    color = mix(color, _Glow.rgb, rim * step(0.001, _Blend));
    o_Color = vec4(ApplyFog(color, v_Depth), albedo.a);
}
