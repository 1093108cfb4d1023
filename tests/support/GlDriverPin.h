#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace test_support {

/// Keeps the GL driver mapped until the process ends. Mesa unloads it with the last context,
/// which strands what the driver keeps in its globals, and the leak checker reports it as ours.
/// Call after a context was made.
inline void pinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace test_support
