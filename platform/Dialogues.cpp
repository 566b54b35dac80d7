#include "Dialogues.h"
