// The discount-factor shock derived by hand: zeta, known today, discounts
// tomorrow, so the Euler equation holds beta*exp(zeta).
var U c k lam n z;
varexo eps zeta;
parameters alpha beta delta rho sdz sigma theta;
alpha = 0.36; beta = 0.99; delta = 0.025; rho = 0.95; sdz = 0.05; sigma = 0.01; theta = 1.8;
model;
c + k = z*k(-1)^alpha*n^(1-alpha) + (1-delta)*k(-1);
U = log(c) + theta*log(1-n) + beta*exp(zeta)*U(1);
log(z) = rho*log(z(-1)) + eps;
lam = 1/c;
theta/(1-n) = lam*(1-alpha)*z*k(-1)^alpha*n^(-alpha);
lam = beta*exp(zeta)*lam(1)*(alpha*z(1)*k^(alpha-1)*n(1)^(1-alpha) + 1 - delta);
end;
shocks; var eps; stderr sigma; var zeta; stderr sdz; end;
initval; z = 1; n = 0.3; k = 10; c = 0.75; lam = 1.3; U = -100; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
