#pragma once

/// Joins the ads to the game: what each rewarded placement pays, the ads chest behind the HUD's
/// button, and what the ads and analytics ask of the wallet and the tutorial.
void RegisterGameAds();
