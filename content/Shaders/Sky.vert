// @sky: the engine draws this shader as a grid over the screen at the far plane; SkyDirection()
// places each grid corner and gives the view direction there. The gradient by the height of that
// direction: "_BottomColor" below, "_HorizonColor" at the horizon, "_TopColor" above; "_Exponent"
// sharpens the upper blend. Worked out per corner, so each pixel only takes the interpolated colour.
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
out vec4 v_Color;
void main() {
    float h = normalize(SkyDirection()).y;
    vec3 up = mix(_HorizonColor.rgb, _TopColor.rgb, pow(clamp(h, 0.0, 1.0), max(_Exponent, 0.01)));
    vec3 down = mix(_HorizonColor.rgb, _BottomColor.rgb, clamp(-h * 4.0, 0.0, 1.0));
    v_Color = vec4(h >= 0.0 ? up : down, 1.0);
}
