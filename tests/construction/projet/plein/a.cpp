// Returns the constant 1 on every call; it takes no input and touches no state.
int num_enveloppe_a() { return 1; }
