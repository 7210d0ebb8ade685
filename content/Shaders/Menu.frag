// The menu look: the lit model with a ghostly glow ("_Glow") that flows through a noise texture
// ("_GhostTex"); "_Blend" and "_Blend2" set how much glow shows, "_Hide" how much of the model.
uniform sampler2D _MainTex;
uniform sampler2D _GhostTex;
uniform vec4 _Color;
uniform vec4 _Glow;
uniform float _Blend;
uniform float _Blend2;
uniform float _Hide;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_WorldPos;
in float v_ObjectY;
in float v_Depth;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * v_Color * _Color;
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 color = albedo.rgb * (u_Ambient.rgb + u_LightColor.rgb * diffuse);
    float ghost = texture(_GhostTex, v_UV * 2.0 + vec2(0.0, u_Time.y * 0.25)).r;
    vec3 view = normalize(u_CameraPos - v_WorldPos);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 2.0);
    float glow = clamp(_Blend * (ghost + rim) * _Blend2, 0.0, 1.0);
    color = mix(color, _Glow.rgb, glow);
    o_Color = vec4(ApplyFog(color, v_Depth) * clamp(_Hide, 0.0, 1.0), albedo.a);
}
