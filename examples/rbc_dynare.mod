// The RBC example of rbc.tarn in Dynare. Compile the model first, in the
// folder where Dynare runs:
//     tarn --dynare rbc.tarn rbc_model
// which writes rbc_model_dynare.mod and rbc_model_dynare_shocks.mod beside
// the usual files; then run Dynare on this file: dynare rbc_dynare
//
// The export holds the parameter values, the calibration of theta (hours of
// 1/3 in the steady state) and the starting values of the model file; the
// shocks come after the parameters, since their standard deviations are
// expressions of them.
@#include "rbc_model_dynare.mod"
@#include "rbc_model_dynare_shocks.mod"
steady;
check;
stoch_simul(order=1, irf=40);
