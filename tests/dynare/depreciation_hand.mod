// The depreciation shock derived by hand: the return on capital bought at t
// holds the depreciation of t+1, dep(1).
var U c k lam n z;
varexo eps dep;
parameters alpha beta delta rho sdd sigma theta;
alpha = 0.36; beta = 0.99; delta = 0.025; rho = 0.95; sdd = 0.1; sigma = 0.01; theta = 1.8;
model;
c + k = z*k(-1)^alpha*n^(1-alpha) + (1-delta*exp(dep))*k(-1);
U = log(c) + theta*log(1-n) + beta*U(1);
log(z) = rho*log(z(-1)) + eps;
lam = 1/c;
theta/(1-n) = lam*(1-alpha)*z*k(-1)^alpha*n^(-alpha);
lam = beta*lam(1)*(alpha*z(1)*k^(alpha-1)*n(1)^(1-alpha) + 1 - delta*exp(dep(1)));
end;
shocks; var eps; stderr sigma; var dep; stderr sdd; end;
initval; z = 1; n = 0.3; k = 10; c = 0.75; lam = 1.3; U = -100; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
