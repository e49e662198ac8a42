// Last period's forecast of z derived by hand, to first order: the forecast
// of log(z) is rho*log(z(-1)), so the forecast of z is z(-1)^rho.
var y z;
varexo eps;
parameters rho sigma;
rho = 0.9; sigma = 0.01;
model;
log(z) = rho*log(z(-1)) + eps;
y = z(-1)^rho;
end;
shocks; var eps; stderr sigma; end;
initval; y = 1; z = 1; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
