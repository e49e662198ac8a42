// The preference shock under habit derived by hand: the effect of today's
// consumption on tomorrow's habit is weighed by tomorrow's shock, zeta(1).
var U c k lam n z;
varexo eps zeta;
parameters alpha beta delta h rho sdz sigma theta;
alpha = 0.36; beta = 0.99; delta = 0.025; h = 0.6; rho = 0.95; sdz = 0.05; sigma = 0.01; theta = 1.8;
model;
c + k = z*k(-1)^alpha*n^(1-alpha) + (1-delta)*k(-1);
U = exp(zeta)*log(c - h*c(-1)) + theta*log(1-n) + beta*U(1);
log(z) = rho*log(z(-1)) + eps;
lam = exp(zeta)/(c - h*c(-1)) - beta*h*exp(zeta(1))/(c(1) - h*c);
theta/(1-n) = lam*(1-alpha)*z*k(-1)^alpha*n^(-alpha);
lam = beta*lam(1)*(alpha*z(1)*k^(alpha-1)*n(1)^(1-alpha) + 1 - delta);
end;
shocks; var eps; stderr sigma; var zeta; stderr sdz; end;
initval; z = 1; n = 0.3; k = 10; c = 0.75; lam = 3; U = -150; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
