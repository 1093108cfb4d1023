#pragma once

#include "engine/assets/Assets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Downloads from the content server on a worker, their results handed to the main thread. A
/// picture is decoded, and checked to be a PNG or JPEG of a bounded size, before anyone sees it:
/// an error page or a page of HTML named ".png" is an error, never a picture.
class ContentDownload {
public:
    using TextDone = std::function<void(const std::string& error, const std::string& body)>;
    using PictureDone = std::function<void(const std::string& error, std::shared_ptr<const engine::Image> picture)>;

    /// How long one request may take (a setting).
    static inline long timeoutMs = 5000;
    static constexpr std::size_t kMaxListBytes = 64 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 1024;

    /// Gets a text; done runs on the main thread with an error text (empty on success).
    static void Text(const std::string& url, TextDone done);
    /// Gets and decodes a picture; done runs on the main thread.
    static void Picture(const std::string& url, PictureDone done);
    /// Forgets every download under way: their results are dropped.
    static void Clear();

    /// A PNG or JPEG picture of at most kMaxPictureSide on each side, as RGBA; none (error set)
    /// for anything else.
    static std::optional<engine::Image> Decode(std::string_view bytes, std::string* error = nullptr);
};
