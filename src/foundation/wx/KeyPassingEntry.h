#pragma once

class wxKeyEvent;

// A text entry that keeps only the keys it uses, so that the program's
// shortcuts still run while it has the keyboard; other text entries keep
// every key.
class IKeyPassingEntry {
public:
    virtual ~IKeyPassingEntry() = default;
    [[nodiscard]] virtual bool UsesKey(const wxKeyEvent& key) const = 0;
};
