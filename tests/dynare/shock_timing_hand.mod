// A shock in the budget derived by hand: the Euler equation holds eps(1).
var U c k lam;
varexo eps;
parameters alpha beta delta sigma;
alpha = 0.36; beta = 0.99; delta = 0.025; sigma = 0.01;
model;
c + k = exp(eps)*k(-1)^alpha + (1-delta)*k(-1);
U = log(c) + beta*U(1);
lam = 1/c;
lam = beta*lam(1)*(exp(eps(1))*alpha*k^(alpha-1) + 1 - delta);
end;
shocks; var eps; stderr sigma; end;
initval; k = 30; c = 2.5; lam = 0.4; U = 90; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
