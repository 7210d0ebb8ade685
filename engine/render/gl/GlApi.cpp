/*
 * Fills the GL function table by expanding the shared function list into one look-up per entry.
 */
#include "engine/render/gl/GlApi.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

bool Api::Load(void* (*getProc)(const char*)) {
    bool ok = true;
// Prepends gl to the listed name, so Clear is looked up as glClear. A miss leaves a null pointer
// and the loop of look-ups goes on, so one run logs every missing entry.
#define VELDARO_GL_LOAD(type, fn)                                                                            \
    fn = reinterpret_cast<type>(getProc("gl" #fn));                                                          \
    if (!fn) {                                                                                               \
        Log::Error(std::string("GL entry point missing: gl") + #fn);                                         \
        ok = false;                                                                                          \
    }
    VELDARO_GL_FUNCTIONS(VELDARO_GL_LOAD)
#undef VELDARO_GL_LOAD
    return ok;
}

} // namespace engine::gl
