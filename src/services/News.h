#pragma once

#include "engine/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One news item of the shipped news table, and the read flag the player's copy keeps of it.
struct News {
    static constexpr std::string_view xmlType = "news";
    std::string Name;      ///< identity, and the text key of its list label
    std::string Link;      ///< opened by the item's button; empty: no button
    std::string Title;     ///< text key
    std::string Text;      ///< text key; "<br>" breaks a line
    std::string ImagePath; ///< picture "UI/News/" + this
    bool IsNew = true;
    engine::DateTime NewsDate;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.attribute("link", self.Link);
        f.attribute("title", self.Title);
        f.attribute("text", self.Text);
        f.attribute("imagePath", self.ImagePath);
        f.attribute("is_new", self.IsNew);
        f.attribute("date", self.NewsDate);
    }
};

namespace Assets::Scripts::Parse::NewsCollection {

/// The news table, "data/news": the items in table order and how long an item counts as new.
struct NewsCollection {
    static constexpr std::string_view xmlType = "news_collection";
    int Shelf_life = 0; ///< seconds
    std::vector<News> news;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("shelf_life", self.Shelf_life);
        f.wrapped("news", self.news, "news");
    }
    const std::vector<News>& GetNews() const { return news; }

    static std::optional<NewsCollection> LoadFromText(std::string_view text);
    /// The shipped table, read once; an empty table when it is missing or unreadable.
    static const NewsCollection& Shipped();
};

/// The player's read flags, "data/currentNews.xml" in the data folder.
struct CurrentUserNews {
    static constexpr std::string_view xmlType = "current_user_news";
    static constexpr std::string_view kFile = "data/currentNews.xml";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    std::vector<News> CurrentNews;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.wrapped("current_news", self.CurrentNews, "news");
    }
    const std::vector<News>& GetNews() const { return CurrentNews; }

    /// The stored copy; an empty one (written out) when the file is missing. A file that does not
    /// read is left where it is, moved aside as "currentNewsUnreadable.xml", and an empty copy
    /// is used.
    static CurrentUserNews Load();
    /// Replaces the stored copy: written beside it and renamed over it, so a failed write never
    /// leaves half a file.
    static bool Save(const CurrentUserNews& record);
    /// Deletes the stored copy when there is one.
    static void DeleteCurrentNews();
};

} // namespace Assets::Scripts::Parse::NewsCollection
