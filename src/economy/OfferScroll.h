#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine
class OfferScroll;

/// One entry of the offer list.
struct OfferModel {
    std::string ImagePath; ///< the offer's picture, under "icon/offer/"
    bool Looked = false;
    std::string Name;
    bool Selected = false;
    int Index = 0; ///< its place among the presented offers
    std::string Caption; ///< the offer's text beside its picture
};

/// One view of the offer list: the offer's picture, a contour that marks the selected one, and
/// the new-offer mark while the offer was never looked at. A tap selects its offer in the window.
class OfferBox : public engine::Component {
public:
    engine::Ref<engine::UiImage> OfferImage, ContourImage;
    engine::Ref<engine::GameObject> NewIndicator;
    engine::Ref<engine::Text> Label;
    int Index = -1;
    std::string Name;

    /// Shows the entry (drawn again only where it changed).
    void Set(const OfferModel& model, OfferScroll& scroll);
    void Click();
    const std::string& ImagePath() const { return m_imagePath; }

private:
    std::string m_imagePath;
    int m_selected = -1, m_looked = -1;
};

/// The list of presented offers at the offer window's side: a few box views bound to the entries
/// that are in view, scrolled so that the selected offer shows.
class OfferScroll : public engine::Component {
public:
    std::vector<engine::Ref<OfferBox>> OfferBoxesList; ///< the box views, top to bottom

    void Start() override;
    /// Replaces the list's entries.
    void UpdateOffers(std::vector<OfferModel> data);
    /// Scrolls so that the entry before num heads the view (num itself when it is the first);
    /// the duration is not used.
    void ScrollTo(int num, float duration = 0);
    int First() const { return m_first; }
    int Count() const { return int(m_data.size()); }

private:
    void bind();
    std::vector<OfferModel> m_data;
    int m_first = 0;
};
