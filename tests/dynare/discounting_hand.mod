// Endogenous discounting derived by hand: the discount factor between this
// period and the next, lam_U(t+1)/lam_U(t), is beta0*(1+c)^(-psi).
var U c k lam z;
varexo eps;
parameters alpha beta0 delta psi rho sigma;
alpha = 0.36; beta0 = 1.13; delta = 0.025; psi = 0.1; rho = 0.95; sigma = 0.01;
model;
c + k = z*k(-1)^alpha + (1-delta)*k(-1);
U = log(c) + beta0*(1+c)^(-psi)*U(1);
log(z) = rho*log(z(-1)) + eps;
lam = 1/c - beta0*psi*(1+c)^(-psi-1)*U(1);
lam = beta0*(1+c)^(-psi)*lam(1)*(alpha*z(1)*k^(alpha-1) + 1 - delta);
end;
shocks; var eps; stderr sigma; end;
initval; z = 1; k = 38; c = 2.75; lam = 0.3; U = 100; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
