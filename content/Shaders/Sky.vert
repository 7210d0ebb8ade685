// @sky: the engine draws this shader as a full-screen triangle at the far plane; v_Dir is the
// view direction of each pixel.
void main() {}
