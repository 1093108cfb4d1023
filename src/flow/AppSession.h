#pragma once

/// The outside services' part of starting the application: the analytics session runs from the
/// first scene to the quit, and the link opener hears when the window gains or loses focus.
class AppSession {
public:
    /// Starts the session and hooks the quit and focus steps; once per run.
    static void Start();
    /// Ends the analytics session when the application quits.
    static void QuitStep();
};
