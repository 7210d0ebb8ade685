// Sky gradient by the height of the view direction: "_BottomColor" below, "_HorizonColor" at the
// horizon, "_TopColor" above; "_Exponent" sharpens the upper blend.
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
in vec3 v_Dir;
void main() {
    float h = normalize(v_Dir).y;
    vec3 up = mix(_HorizonColor.rgb, _TopColor.rgb, pow(clamp(h, 0.0, 1.0), max(_Exponent, 0.01)));
    vec3 down = mix(_HorizonColor.rgb, _BottomColor.rgb, clamp(-h * 4.0, 0.0, 1.0));
    o_Color = vec4(h >= 0.0 ? up : down, 1.0);
}
