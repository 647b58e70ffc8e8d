/*
 * Settles a forced choice before looking at the hardware, so only Automatic depends on the GPU
 * answer, which the caller passes in.
 */
#include "renderer_choice.h"

#include <filesystem>

bool drawInSoftware(RendererChoice choice, bool machineHasGpu) {
    switch (choice) {
        case RendererChoice::Software:
            return true;
        case RendererChoice::Accelerated:
            return false;
        case RendererChoice::Automatic:
            break;
    }
    return !machineHasGpu;
}

bool machineHasGpu() {
    std::error_code error;
    // With the error_code overload a missing folder gives an empty loop and the answer false, not
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}
