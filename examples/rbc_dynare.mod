// The RBC example of rbc.tarn in Dynare. Compile the model first, in the
// folder where Dynare runs:
//     tarn --dynare rbc.tarn rbc_model
// which writes rbc_model_dynare.mod and rbc_model_dynare_shocks.mod beside
// the usual files; then run Dynare on this file: dynare rbc_dynare
@#include "rbc_model_dynare.mod"

alpha = 0.36;
beta  = 0.99;
delta = 0.025;
theta = 1.8;
rho   = 0.95;
sigma = 0.01;

// The standard deviations are expressions of the parameters: include the
// shocks after setting them.
@#include "rbc_model_dynare_shocks.mod"

// A guess near the steady state; steady solves for it.
initval;
  z   = 1;
  n   = 0.3;
  k   = 10;
  c   = 0.75;
  y   = 1;
  lam = 1.3;
  U   = -100;
end;
steady;
check;
stoch_simul(order=1, irf=40);
