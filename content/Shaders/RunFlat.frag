// The run look without a texture (tiles, souls, the runner's figure): Veldaro/Run with a white
// texture, one texture fetch per pixel cheaper.
uniform vec4 _Color;
uniform float _Shadow;
uniform vec4 _HeatColor;
uniform float _HeatPow;
in vec4 v_Color;
in float v_Diffuse;
in float v_Fog;
void main() {
    vec4 albedo = v_Color * _Color;
    vec3 light = u_Ambient.rgb + u_LightColor.rgb * (v_Diffuse * _Shadow);
    vec3 color = albedo.rgb * light;
    // Heat glows strongest on surfaces facing away from the sun, like reflected lava light.
    float heat = clamp(_HeatPow, 0.0, 1.0) * (1.0 - 0.4 * v_Diffuse);
    color = mix(color, _HeatColor.rgb * (0.5 + albedo.rgb), heat);
    o_Color = vec4(mix(u_FogColor.rgb, color, v_Fog), albedo.a);
}
