#pragma once

#include "flow/ConfirmationDialog.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

/// The menu's two message windows: an OK/cancel box (panel "MessageBox") and a one-button info
/// box (panel "WindowInfo"), both opened through the window manager.
class MessageBox : public engine::Component, public ConfirmationDialog {
public:
    using Action = std::function<void()>;

    static MessageBox* Instance() { return s_instance.get(); }

    engine::Ref<engine::Button> MokButton, McancelButton;
    engine::Ref<engine::Text> McaptionText, MmessageText;
    engine::Ref<engine::CanvasGroup> McanvasGroup;
    engine::Ref<engine::Text> buttonOkText;

    engine::Ref<engine::Button> IokButton, IcloseButton;
    engine::Ref<engine::Text> IcaptionText, ImessageText;
    engine::Ref<engine::CanvasGroup> MIcanvasGroup;

    bool MessageInShow() const { return m_messageInShow; }
    bool MessageInfoInShow() const { return m_messageInfoInShow; }

    void ShowMessage(const std::string& captionText, const std::string& messageText, Action okAction,
                     Action cancelAction, const std::string& buttonText, bool closeEveryOtherWindow);
    void ShowInfoMessage(const std::string& captionText, const std::string& infoText, Action okAction,
                         const std::string& buttonText, bool closeEveryOtherWindow, bool closeButtonActive);
    void SwitchShowMB(bool show, bool closeEveryOtherWindow);
    void SwitchShowMI(bool show, bool closeEveryOtherWindow);
    /// The info box's close control: hides the box over the panels below.
    void CloseInfo() { SwitchShowMI(false, false); }
    /// The menu's yes / no questions: OK answers yes, cancel no.
    void Ask(const std::string& text, std::function<void(bool yes)> answer) override;

    void Awake() override;
    void OnDestroy() override;

private:
    static void SwitchShow(const char* panel, engine::CanvasGroup* group, bool show,
                           bool closeEveryOtherWindow);
    bool m_messageInShow = false;
    bool m_messageInfoInShow = false;
    static engine::Ref<MessageBox> s_instance;
};
