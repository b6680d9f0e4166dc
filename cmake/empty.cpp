// Placeholder so that an empty library still has a translation unit.
