/*
 * Turns an unlock message into one line with the item's name, or "?" without an item, and the
 * recipe names.
 */
#include "BusRecorder.h"

#include "base/ItemTemplate.h"
#include "items/RecipeTemplate.h"

void BusRecorder::unlocked(const EventItemUnlocked& e) {
    std::string s = (e.item ? e.item->itemName : std::string("?")) + ":";
    // A space goes before the first name and a comma before later ones; with no recipes the line
    // ends at the colon.
    for (std::size_t i = 0; i < e.unlocks->size(); ++i)
        s += (i ? "," : " ") + (*e.unlocks)[i]->recipe_name;
    unlocks.push_back(s);
}
