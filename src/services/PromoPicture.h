#pragma once

#include "engine/assets/Assets.h"

#include <functional>
#include <memory>
#include <string>

namespace Lumoret::CrossPromo {

/// A promoted game's picture or icon: the copy kept in the data folder, else a download. The
/// bytes are decoded on a worker before anything is written, so only a real picture is ever kept
/// (an error page is neither shown nor stored), and a kept copy that no longer decodes is fetched
/// again.
class PromoPicture {
public:
    /// Most bytes and pixels on a side a picture may have (settings).
    static inline std::size_t maxBytes = std::size_t(2) << 20;
    static inline int maxSide = 2048;
    static inline long timeoutMs = 8000;

    using Done = std::function<void(std::shared_ptr<const engine::Image>)>;
    /// Gets the picture kept as fileName (a plain name in the data folder) or from url; done runs
    /// on the main thread with it, or with none. Never waits on the main thread.
    static void Get(const std::string& fileName, const std::string& url, Done done);
};

} // namespace Lumoret::CrossPromo
