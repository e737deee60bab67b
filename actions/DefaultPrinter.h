#pragma once
// Keeping the user's default printer across the printer program, which may
// make another printer the default.
class ActionContext;

// Remembers the default printer's name in m_strDefaultPrinter and logs it;
// leaves it empty when there is no default printer.
void GetSystemDefaultPrinter(ActionContext& context);

// Waits (200 ms pauses, at most 62) while the printer program or the 64-bit
// printer setup of the install directory runs, then makes the remembered
// printer the default again and logs whether that worked.
void RestoreDefaultPrinter(ActionContext& context);
