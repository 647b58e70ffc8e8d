// Which renderer the window draws with. SDL's accelerated renderer where the machine has
// a GPU render node; otherwise the backend's own software drawing, which holds 60 frames
// a second in every scene on the CPU and starts faster, in less memory, than OpenGL
// rasterized on the CPU. --software and --accelerated force one or the other (an
// accelerated renderer that cannot be made falls back to software, with a log line).
#pragma once

enum class RendererChoice { Automatic, Software, Accelerated };

bool drawInSoftware(RendererChoice choice, bool machineHasGpu);
// Whether /dev/dri holds a render node.
bool machineHasGpu();
