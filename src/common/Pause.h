#pragma once

// Waits about the given seconds while the window keeps processing its events (the progress
// animation runs on a timer). A wait of 0 or less returns at once without processing events.
// Measured on a monotonic timer, so a wait across midnight still ends on time.
void Pause(double seconds);

// Tests shorten every pause by this factor (1 in the program).
void SetPauseScale(double scale);
