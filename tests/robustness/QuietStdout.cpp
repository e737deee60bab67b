#include "tests/robustness/QuietStdout.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

QuietStdout::QuietStdout() : m_nSaved(-1) {
    fflush(stdout);
    const int null = _open("NUL", _O_WRONLY | _O_BINARY);
    if (null < 0) return;
    m_nSaved = _dup(_fileno(stdout));
    _dup2(null, _fileno(stdout));
    _close(null);
}

QuietStdout::~QuietStdout() {
    if (m_nSaved < 0) return;
    fflush(stdout);
    _dup2(m_nSaved, _fileno(stdout));
    _close(m_nSaved);
}
