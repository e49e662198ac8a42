#ifndef TARN_TEST_HOUSEHOLD_EXAMPLE_H
#define TARN_TEST_HOUSEHOLD_EXAMPLE_H

// The household example of the modelling language, every line ending in LF.
inline const char* const householdExample =
    "% household block\n"
    "class {household}\n"
    "{\n"
    "  controls { c[], k[]; };\n"
    "  Objective { U[] = log(c[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n"
    "  constraints { c[] + k[] = z[]*k[-1]^alpha + (1-delta)*k[-1] : lam[]; };\n"
    "  definitions { y[] = z[]*k[-1]^alpha; };\n"
    "  shocks { eps ~ normal(0, sigma); };\n"
    "  locals { U[], lam_U[]; };\n"
    "};\n";

#endif
