// The run look: low-poly lit with vertex colour, darkened by "_Shadow" (1 = full light) and tinted
// towards "_HeatColor" by "_HeatPow" near heat sources; fogged.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Shadow;
uniform vec4 _HeatColor;
uniform float _HeatPow;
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
    vec3 light = u_Ambient.rgb + u_LightColor.rgb * diffuse * _Shadow;
    vec3 color = albedo.rgb * light;
    // Heat glows strongest on surfaces facing away from the sun, like reflected lava light.
    float heat = clamp(_HeatPow, 0.0, 1.0) * (0.6 + 0.4 * (1.0 - diffuse));
    color = mix(color, _HeatColor.rgb * (0.5 + albedo.rgb), heat);
    o_Color = vec4(ApplyFog(color, v_Depth), albedo.a);
}
