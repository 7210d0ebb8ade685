// Particles: texture times vertex colour times "_TintColor"; "_Soft" rounds the quad off when no
// texture gives it a shape.
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform float _Soft;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _TintColor;
    float r = length(v_UV * 2.0 - 1.0);
    c.a *= mix(1.0, 1.0 - smoothstep(0.5, 1.0, r), clamp(_Soft, 0.0, 1.0));
    o_Color = c;
}
