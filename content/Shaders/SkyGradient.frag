// The sky's colour comes from its vertex stage (Sky.vert).
in vec4 v_Color;
void main() { o_Color = v_Color; }
