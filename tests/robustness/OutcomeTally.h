#pragma once
// Counts the verdicts of the mutation suite: by outcome, by failure code and
// by kind of mutation, with the first defects described for reproduction.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/robustness/MutationVerdict.h"

class OutcomeTally {
public:
    void Add(int number, const Mutation& mutation, const Verdict& verdict, DWORD elapsedMs);

    int Total() const { return m_nTotal; }
    int Count(Outcome outcome) const;
    int Defects() const;

    // "mutations: N run, F failed cleanly (60052: n, ...), I installed
    // correctly, 0 silent corruption, ..."
    std::string Summary() const;
    // Per kind: how many ran, failed cleanly and installed correctly.
    std::string KindsLine() const;
    // The first defects: variant number, kind, what changed, what was wrong.
    const std::vector<std::string>& DefectDetails() const { return m_defectDetails; }
    DWORD SlowestMs() const { return m_dwSlowestMs; }
    int SlowestNumber() const { return m_nSlowestNumber; }

private:
    struct KindCounts {
        int run = 0;
        int failed = 0;
        int installed = 0;
    };

    int m_nTotal = 0;
    std::map<Outcome, int> m_outcomes;
    std::map<int, int> m_codes;
    std::map<std::string, KindCounts> m_kinds;
    std::vector<std::string> m_defectDetails;
    DWORD m_dwSlowestMs = 0;
    int m_nSlowestNumber = -1;
};
