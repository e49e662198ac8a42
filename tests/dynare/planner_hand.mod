// Optimal policy under commitment derived by hand: targeting rules in
// inflation and the output gap, with the lagged multiplier of the
// Phillips curve.
var W phi pi u x;
varexo eps;
parameters beta kappa omega rho sigma;
beta = 0.99; kappa = 0.1; omega = 0.25; rho = 0.8; sigma = 0.01;
model;
pi = beta*pi(1) + kappa*x + u;
W = -(pi^2 + omega*x^2)/2 + beta*W(1);
u = rho*u(-1) + eps;
pi = phi(-1) - phi;
omega*x = kappa*phi;
end;
shocks; var eps; stderr sigma; end;
initval; W = 0; phi = 0; pi = 0; u = 0; x = 0; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
