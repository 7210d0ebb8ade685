// The run look without a texture (tiles, souls, the runner's figure): Veldaro/Run with a white
// texture, so the colour is the vertex stage's alone.
in vec4 v_Mul;
in vec3 v_Add;
void main() { o_Color = vec4(v_Mul.rgb + v_Add, v_Mul.a); }
