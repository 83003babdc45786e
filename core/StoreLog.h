#pragma once

class UserDefaults;

// The settings store's problems in the diagnostic log: the problem met while loading, at once,
// and every save failure with a cause not logged before, when it happens (a full disk would
// otherwise add a line per flipped switch).
void logStoreProblems(UserDefaults& store);
