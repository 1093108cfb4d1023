#pragma once

/// Lets screen layouts place the language controls: <PanelLanguage image="Flag" flags="RU EN"/>,
/// <SettingsLanguage item="Row" content="Content"/> and, on the row template,
/// <SettingsLanguageDrawable name="Label" highlight="." selected="..." notSelected="..."
/// selectedColour="#..." notSelectedColour="#..."/>. The row's press chooses its language.
/// <LocalizationStaticText key="#..."/> shows its key's text in the player's language.
void registerLanguageLayoutComponents();
