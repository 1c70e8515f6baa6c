#pragma once

#include <glib.h>

// What a person does while a modal loop of the toolkit runs (a message box,
// a chooser), one step a tick of the toolkit's timer: Step is called every
// 50 ms from Start until it returns false or the object goes.
class CToolkitTimerSteps {
public:
    CToolkitTimerSteps() = default;
    virtual ~CToolkitTimerSteps() {
        if (m_source != 0) {
            g_source_remove(m_source);
        }
    }
    CToolkitTimerSteps(const CToolkitTimerSteps&) = delete;
    CToolkitTimerSteps& operator=(const CToolkitTimerSteps&) = delete;

protected:
    // Called by the maker once it is whole, before any loop runs.
    void Start() { m_source = g_timeout_add(50, &CToolkitTimerSteps::Tick, this); }
    // False once done.
    virtual bool Step() = 0;

private:
    static gboolean Tick(gpointer data) {
        auto* self = static_cast<CToolkitTimerSteps*>(data);
        if (!self->Step()) {
            self->m_source = 0;
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    guint m_source = 0;
};
