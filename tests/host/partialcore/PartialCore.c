/* A native core that exports only the start entry point, to see the host fail on the rest. */
#include <stdio.h>

__attribute__((visibility("default"))) void SetStartServerAmberReach(void) { fprintf(stderr, "partial core: started\n"); }
