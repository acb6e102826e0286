#pragma once

namespace ostrel::pages {

// A section of the main window: it holds typed pointers to its controls (the window owns the
// controls), its view state and its handlers, and does its part of "refresh the view" and "apply
// the controls to the profile". UI thread only.
class MainWindowPage {
public:
    virtual ~MainWindowPage() = default;

    // Binds the page's handlers to the event callbacks of its controls. Called once, after every
    // page is made.
    virtual void BindControls() = 0;
    // Sets the page's controls from the current profile. A page that shows nothing of the
    // profile keeps this default, which does nothing.
    virtual void RefreshView() {}
    // Writes the page's controls into the current profile, the reverse of RefreshView. A page
    // that edits no field through its controls keeps this default, which does nothing.
    virtual void ApplyToProfile() {}
    // A one-shot timer the page started has fired; returns whether it was the page's.
    virtual bool OnTimer(int /*timer*/) { return false; }
};

}  // namespace ostrel::pages
