#pragma once
// What the system actions need of the installation they act for: its
// directory, its log, and the default printer remembered between the two
// printer steps. The install worker implements it; tests pass their own.
#include "base/VEString.h"

class ActionContext {
public:
    // The install directory, always ending with "\".
    virtual const VEStringW& InstallDir() const = 0;
    // Appends one timestamped line to the install log.
    virtual void WriteLog(const VEStringW& message) = 0;
    // The default printer remembered before the printer programs run; empty
    // until then, or when there is none.
    virtual const VEStringW& SavedDefaultPrinter() const = 0;
    virtual void SaveDefaultPrinter(const VEStringW& name) = 0;

protected:
    ~ActionContext() {}
};
