/*
 * Registers the component; its one method is an empty inline.
 */
#include "game/placeholders/AnalyticsSc.h"

REGISTER_COMPONENT(AnalyticsSc);
