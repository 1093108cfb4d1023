/*
 * Fills and shows the two message windows and wires their buttons afresh at each call. ShowMessage
 * and ShowInfoMessage first switch the window on through SwitchShow, then set the texts, then
 * replace the click listeners; hiding later uses the same closeEveryOtherWindow the message was
 * opened with. Ask builds a yes/no question on top of ShowMessage. One box at a time is both the
 * shared instance and the installed confirmation dialog.
 */
#include "flow/MessageBox.h"

#include "flow/MainMenuWindowsManager.h"

#include "core/Localization.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

engine::Ref<MessageBox> MessageBox::s_instance;

namespace {
// A button's label is the text of its first child.
engine::Text* labelOf(engine::Button* b) {
    // A button without children has no label, and setText then does nothing.
    if (!b || b->transform().childCount() == 0) return nullptr;
    return b->transform().child(0)->gameObject().getComponent<engine::Text>();
}

void setText(engine::Text* t, const std::string& value) {
    if (t) t->setText(value);
}
} // namespace

void MessageBox::Awake() {
    if (s_instance) return; // the first box is the one the menu uses
    s_instance = this;
    buttonOkText = labelOf(MokButton.get());
    ConfirmationDialog::Install(this);
}

void MessageBox::OnDestroy() {
    // A further box never became the instance, so its end must leave the installed dialog alone.
    if (s_instance.get() != this) return;
    s_instance.reset();
    ConfirmationDialog::Install(nullptr);
}

void MessageBox::Ask(const std::string& text, std::function<void(bool yes)> answer) {
    // Both button callbacks are copied around as std::function, so they share one answer through a
    // pointer; otherwise each copy would think it was still unanswered.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto reply = [once](bool yes) {
        if (!*once) return;
        // The answer is taken out and cleared before it runs, so a second click, even one arriving
        // while it runs, finds nothing to call.
        auto a = std::move(*once);
        *once = nullptr;
        a(yes);
    };
    ShowMessage(
        Localization::GetText("#ConfirmCaption"), text, [reply] { reply(true); }, [reply] { reply(false); },
        Localization::GetText("#Yes"), false);
}

void MessageBox::SwitchShow(const char* panel, engine::CanvasGroup* group, bool show,
                            bool closeEveryOtherWindow) {
    if (MainMenuWindowsManager* m = MainMenuWindowsManager::Instance()) {
        // Hiding with closeEveryOtherWindow opens MainMenu in the box's place; without it only the
        // box's own panel changes and those below stay.
        if (closeEveryOtherWindow)
            m->OpenWindow(show ? panel : "MainMenu");
        else if (show)
            m->OpenWindowWithoutClosingAll(panel);
        else
            m->CloseWindow(panel);
    }
    // The group follows even when there is no manager, and its input flags change along with the
    // alpha, so an invisible box is not left taking clicks.
    if (group) {
        group->setAlpha(show ? 1.f : 0.f);
        group->setInteractable(show);
        group->setBlocksRaycasts(show);
    }
}

void MessageBox::SwitchShowMB(bool show, bool closeEveryOtherWindow) {
    SwitchShow("MessageBox", McanvasGroup.get(), show, closeEveryOtherWindow);
    m_messageInShow = show;
}

void MessageBox::SwitchShowMI(bool show, bool closeEveryOtherWindow) {
    SwitchShow("WindowInfo", MIcanvasGroup.get(), show, closeEveryOtherWindow);
    m_messageInfoInShow = show;
}

void MessageBox::ShowMessage(const std::string& captionText, const std::string& messageText, Action okAction,
                             Action cancelAction, const std::string& buttonText, bool closeEveryOtherWindow) {
    SwitchShowMB(true, closeEveryOtherWindow);
    setText(McaptionText.get(), captionText);
    setText(MmessageText.get(), messageText);
    setText(buttonOkText.get(), buttonText);
    // The listeners hold a Ref rather than this, since a click may come after the box is gone.
    engine::Ref<MessageBox> self(this);
    auto hide = [self, closeEveryOtherWindow] {
        if (MessageBox* m = self.get()) m->SwitchShowMB(false, closeEveryOtherWindow);
    };
    if (engine::Button* ok = MokButton.get()) {
        // Left in place, the previous message's listeners would run its action on this click too.
        ok->onClick.removeAllListeners();
        ok->onClick.addListener(hide);
        if (okAction) ok->onClick.addListener(std::move(okAction));
    }
    if (engine::Button* cancel = McancelButton.get()) {
        cancel->onClick.removeAllListeners();
        if (cancelAction) {
            cancel->onClick.addListener(std::move(cancelAction));
        } else {
            // Without an action of its own, cancel only backs out of the box.
            cancel->onClick.removeAllListenersAndPersistent();
            // GoMain closes all panels by force before it opens MainMenu; the canvas group and the
            // in-show flag are left to the hide listener added below.
            cancel->onClick.addListener([closeEveryOtherWindow] {
                MainMenuWindowsManager* m = MainMenuWindowsManager::Instance();
                if (!m) return;
                if (closeEveryOtherWindow)
                    m->GoMain();
                else
                    m->CloseWindow("MessageBox");
            });
        }
        cancel->onClick.addListener(hide);
    }
}

void MessageBox::ShowInfoMessage(const std::string& captionText, const std::string& infoText, Action okAction,
                                 const std::string& buttonText, bool closeEveryOtherWindow,
                                 bool closeButtonActive) {
    SwitchShowMI(true, closeEveryOtherWindow);
    setText(IcaptionText.get(), captionText);
    setText(ImessageText.get(), infoText);
    setText(labelOf(IokButton.get()), buttonText);
    engine::Ref<MessageBox> self(this);
    if (engine::Button* ok = IokButton.get()) {
        ok->onClick.removeAllListeners();
        ok->onClick.addListener([self, closeEveryOtherWindow, okAction = std::move(okAction)] {
            // Hiding comes first so that okAction may show another info message; in the other
            // order that message would be hidden at once.
            if (MessageBox* m = self.get()) m->SwitchShowMI(false, closeEveryOtherWindow);
            if (okAction) okAction();
        });
    }
    if (engine::Button* close = IcloseButton.get()) close->gameObject().setActive(closeButtonActive);
}
