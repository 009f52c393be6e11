// Removed once the platform sources exist.
