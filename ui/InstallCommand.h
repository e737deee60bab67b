#pragma once
// What the install button does: its caption is the dialog's state.

enum class InstallCommandAction {
    kEndFinished,  // caption "installation is complete": hide it, end with IDOK
    kEndFailed,    // caption "Installation failure": end with IDOK
    kStart,        // caption "Immediate installation": start installing
    kNothing,      // the installing caption
};

// Compares `caption`, ignoring case, with the finished, failed and ready
// captions in this order.
InstallCommandAction ChooseInstallCommandAction(const wchar_t* caption, const wchar_t* finished,
                                                const wchar_t* failed, const wchar_t* ready);
